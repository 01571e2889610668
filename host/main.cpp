// The host program: creates the main window and hands control to the application.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kavsar"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("kavsar"));
    window.setGeometry(10, 10, 1280, 720);
    window.show();
    return QApplication::exec();
}
