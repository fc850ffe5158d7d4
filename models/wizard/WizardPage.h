#pragma once
// WizardPage: one page of a wizard, a frame the size of the page area that
// builds its own controls (named as the wizard's design names them), shows
// them from the map's plain data and runs its own check. A wizard adds its
// pages with AddPage in page order; the rules that join pages (whether Next
// and Back stop at a page, a check across pages, what Next takes in) are
// the PageRules the wizard gives with each page.
//
// Every page has a title and most an intro text below it, at the same
// places on every page: AddTitle and AddIntro put them there.
#include <QFrame>
#include <QString>

class QLabel;

namespace zorvex {

class WizardPage : public QFrame {
    Q_OBJECT
public:
    // A page frame `frameName`; `parent` is the page area for the frame's own
    // pages, none for a wizard's (AddPage places them).
    explicit WizardPage(const QString& frameName, QWidget* parent = nullptr);

    // The page's check when Next leaves it: false (after telling the user)
    // keeps the wizard on the page.
    virtual bool Check() { return true; }

    // The title: a heading at the page's top.
    QLabel* AddTitle(const QString& name, const QString& caption);
    // The intro text below the title, `height` twips tall, its words wrapped.
    QLabel* AddIntro(const QString& name, const QString& caption, int height);
};

}  // namespace zorvex
