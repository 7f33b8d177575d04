#include "platform/program_frame.h"

int main(int argc, char** argv) { return platform::RunProgramFrame(argc, argv, "Rozararez"); }
