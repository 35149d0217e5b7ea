#pragma once

#include <QTextStream>

class WindowManager;

// Opens a main window on the loaded catalogue, shows the home page and every other screen and
// window in turn, renders a frame of each, and fails on any warning of the app or its views; what
// Qt says of the machine is shown, not counted. Returns the exit code.
int runSelfTest(WindowManager& windows, QTextStream& out, int timeoutMs = 30000);

// Counts warnings from the moment it is installed; every process-wide warning goes through it.
class WarningCounter
{
public:
    static void install();
    static int count();
    static QStringList messages();
    // What was said of the machine (no runtime folder, what the platform cannot do): shown,
    // not counted.
    static QStringList environmentMessages();
};
