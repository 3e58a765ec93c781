// A file mounted over another for the life of the object, where this test may mount.
#pragma once

#include <string>

namespace qelmor::testing {

// Whether this process may bind-mount: tried once on two scratch files.
bool BindMountsCanBeMade();

class BindMount {
 public:
  // Mounts source over target; Made() says whether it worked.
  BindMount(const std::string& source, const std::string& target);
  ~BindMount();
  BindMount(const BindMount&) = delete;
  BindMount& operator=(const BindMount&) = delete;

  bool Made() const { return made_; }

 private:
  std::string target_;
  bool made_ = false;
};

}  // namespace qelmor::testing
