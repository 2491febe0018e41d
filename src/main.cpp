/*
 * Passes the command line to App::Main as strings and returns its result.
 */
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) { return quorvel::App::Main(std::vector<std::string>(argv, argv + argc)); }
