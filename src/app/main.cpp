#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("ZR417A");
    QMainWindow w;
    w.setWindowTitle("ZR417A V1.05");
    w.resize(1000, 730);
    w.show();
    return app.exec();
}
