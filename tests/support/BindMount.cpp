#include "support/BindMount.h"

#include <sys/mount.h>
#include <unistd.h>

#include <fstream>

#include "support/ScratchDirectory.h"

namespace qelmor::testing {

bool BindMountsCanBeMade() {
  static const bool possible = [] {
    if (::geteuid() != 0) return false;
    ScratchDirectory probe;
    std::ofstream(probe.File("a")) << "a";
    std::ofstream(probe.File("b")) << "b";
    return BindMount(probe.File("a"), probe.File("b")).Made();
  }();
  return possible;
}

BindMount::BindMount(const std::string& source, const std::string& target) : target_(target) {
  made_ = ::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
}

BindMount::~BindMount() {
  if (made_) ::umount2(target_.c_str(), MNT_DETACH);
}

}  // namespace qelmor::testing
