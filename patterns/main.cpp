/*
 * Hands the command line to the shell and returns its result as the exit code.
 */
#include "patterns/shell/startup.h"

int main(int argc, char** argv) { return patterns::RunPadrenn(argc, argv); }
