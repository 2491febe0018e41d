/*
 * Hands the arguments after the program name to ServerCommand and returns its exit code; an
 * exception of any type is logged and gives 1.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "ServerCommand.h"

int main(int argc, char** argv) {
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    return quorvel::ServerCommand::Run(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "[main][main] Exception: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "[main][main] Unknown exception\n";
  }
  return 1;
}
