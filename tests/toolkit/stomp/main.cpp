// One executable for the STOMP toolkit: the frame codec and the client.
#include <QCoreApplication>

int runStompFrameTests(int argc, char** argv);
int runStompClientTests(int argc, char** argv);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int status = runStompFrameTests(argc, argv);
    status |= runStompClientTests(argc, argv);
    return status;
}
