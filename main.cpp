#include <cstdio>

int main() {
  std::fputs("almanor: the terminal platform is not there yet; run `make test` to see the program "
             "run on the headless platform.\n",
             stderr);
  return 1;
}
