// SPDX-License-Identifier: GPL-3.0-or-later
#include "displayfailure.h"
#include "messageline.h"

#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// The handler's state, for the one guard of a run.
QMutex mutex;
QtMessageHandler previous = nullptr;
bool guarding = false;
bool holding = false;
QByteArray failureLine;
std::vector<HeldMessage> held;

void handOn(const HeldMessage &message) {
    const QMessageLogContext context(message.file.constData(), message.line,
                                     message.function.constData(), message.category.constData());
    previous(message.type, context, message.text);
}

std::vector<HeldMessage> takeHeld() {
    std::vector<HeldMessage> taken;
    taken.swap(held);
    return taken;
}

void handle(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    QMutexLocker locker(&mutex);
    if (guarding && type == QtFatalMsg && QGuiApplication::platformName().isEmpty()) {
        // Qt's own account ("no Qt platform plugin could be initialized",
        // with the plugin's warnings before it) is dropped with it.
        std::fputs(failureLine.constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    // Debug output is there only when asked for (QT_DEBUG_PLUGINS, logging
    // rules), and shows at once, a start that hangs included.
    if (holding && type != QtFatalMsg && type != QtDebugMsg) {
        held.push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // A fatal message of another kind ends the program after what came before it.
    const std::vector<HeldMessage> taken = takeHeld();
    locker.unlock();
    for (const HeldMessage &message : taken) {
        handOn(message);
    }
    previous(type, context, text);
}

} // namespace

DisplayFailureGuard::DisplayFailureGuard(Language language, const QString &program) {
    const QString text = textIn(
        language, "display",
        QT_TRANSLATE_NOOP("display", "нет доступа к экрану: окно программы показать негде (нужен "
                                     "графический сеанс X11 или Wayland)"));
    QMutexLocker locker(&mutex);
    failureLine = messageLine(program, text);
    guarding = true;
    // A warning Qt is told to make fatal would end the program while held.
    holding = !qEnvironmentVariableIsSet("QT_FATAL_WARNINGS") &&
              !qEnvironmentVariableIsSet("QT_FATAL_CRITICALS");
    // Under the lock: a message from another thread waits for `previous`.
    previous = qInstallMessageHandler(handle);
}

DisplayFailureGuard::~DisplayFailureGuard() {
    end();
}

void DisplayFailureGuard::end() {
    QMutexLocker locker(&mutex);
    if (!guarding) {
        return;
    }
    guarding = false;
    holding = false;
    const std::vector<HeldMessage> taken = takeHeld();
    // A handler installed meanwhile hands its messages on to ours, which then
    // stays in place and passes them through.
    const QtMessageHandler current = qInstallMessageHandler(previous);
    if (current != handle) {
        qInstallMessageHandler(current);
    }
    locker.unlock();
    for (const HeldMessage &message : taken) {
        handOn(message);
    }
}
