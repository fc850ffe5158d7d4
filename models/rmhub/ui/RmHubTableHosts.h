#pragma once
// What the table dialogs need of the wizard page that shows a table: its
// rows (the working copy the dialogs edit) and a call to show them again
// with their scroll range once a dialog has changed them. The RM-HUB wizard
// implements these; the dialogs reach its rows through them only.
#include "models/rmhub/RmHubTableEdit.h"

namespace zorvex {

class RouteTableHost {
public:
    virtual ~RouteTableHost() = default;
    virtual RmHubTableEdit::RouteTable& RouteRows() = 0;
    // Whether EnableCHBLst shows "True" (the dialog then offers "Channel B").
    virtual bool ChannelBEnabled() const = 0;
    // Shows the rows and sets the scroll range (AdjustRouteVScrollBar).
    virtual void RouteRowsChanged() = 0;
};

class MapTableHost {
public:
    virtual ~MapTableHost() = default;
    virtual RmHubTableEdit::MapTable& MapRows() = 0;
    // Shows the rows and sets the scroll range (AdjustAbModMapVScrollBar).
    virtual void MapRowsChanged() = 0;
};

}  // namespace zorvex
