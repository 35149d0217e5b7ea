#pragma once

#include "app/commandline.h"

// Runs the windowed application (or its self-test) and returns the exit code.
int runGuiApplication(int& argc, char** argv, const CommandLine& command);
