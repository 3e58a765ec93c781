// qelmor-batch: one design run the way the design window would, answers given as options.
#include <cstdio>

int main() {
  std::puts("qelmor-batch: not yet built");
  return 1;
}
