// Ventaro: compressible-flow function calculator on an emulated 80x25 text console.
#include <unistd.h>

#include <cstdio>

#include "app/app.hpp"

int main(int argc, char** argv) {
  (void)argc;
  return ventaro::runApplication(argv[0]);
}
