/*
 * Hands the command line to RunLayoutProgram and returns its exit code.
 */
#include "layout/shell/startup.h"

int main(int argc, char** argv) { return layout::RunLayoutProgram(argc, argv); }
