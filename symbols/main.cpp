/*
 * Starts the program and returns the startup routine's result as exit code.
 */
#include "symbols/shell/startup.h"

int main(int argc, char** argv) { return symbols::RunSymbrant(argc, argv); }
