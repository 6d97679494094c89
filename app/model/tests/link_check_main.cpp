// Links the model and nothing else, so the test beside it can see which Qt libraries the model needs.
#include <QCoreApplication>

#include "tarnelapp/user_message.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return tarnelapp::userMessage(nullptr).isEmpty() ? 1 : 0;
}
