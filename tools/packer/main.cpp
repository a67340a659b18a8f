// packer: writes a pack file from the files of a folder.
#include "tools/packer/pack_writer.h"

int main(int argc, char** argv) { return packerMain(argc, argv); }
