#include <QApplication>

#include "app/vantor_app.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return vantor::VantorApp().InitInstance();
}
