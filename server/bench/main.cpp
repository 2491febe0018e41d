/*
 * Passes the arguments after the program name to the load generator and returns its exit code, or
 * 1 after an exception.
 */
#include <iostream>
#include <string>
#include <vector>

#include "LoadGenerator.h"

int main(int argc, char** argv) {
  try {
    return quorvel::LoadGenerator::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "[LoadGenerator][main] Exception: " << e.what() << "\n";
  }
  return 1;
}
