#include "rozararez/shell/startup.h"

int main(int argc, char** argv) { return rozararez::RunRozararezProgram(argc, argv); }
