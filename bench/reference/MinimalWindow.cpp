// The reference of bench-shell: the smallest Qt Widgets program that shows
// a window with a line of text (Qt's "hello world", a QLabel), built with
// the same compiler and Qt as zorvex. The text matters: a window that draws
// none never loads a font, which any real program's first window does.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Hello world"));
    window.resize(400, 300);
    window.show();
    return QApplication::exec();
}
