#pragma once
// About: the program's name, version, description and the maker's contact
// lines and web address.
#include <QWidget>

namespace zorvex {

class About : public QWidget {
    Q_OBJECT
public:
    About();
};

}  // namespace zorvex
