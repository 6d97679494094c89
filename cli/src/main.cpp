/*
 * Passes every argument except the program name to runProcess and returns its exit code.
 */
#include <string>
#include <vector>

#include "tarnelcli/process.h"

int main(int argc, char** argv) { return tarnelcli::runProcess(std::vector<std::string>(argv + 1, argv + argc)); }
