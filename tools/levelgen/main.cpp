/*
 * Hands the arguments, less the program name, to the command and returns its result as the exit
 * code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "levelgen/LevelgenCommand.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return quorvel::LevelgenCommand::Run(args, std::cout, std::cerr);
}
