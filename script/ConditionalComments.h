#pragma once
// Conditional comments, as the server reads them: `/*@NAME` opens code that
// is compiled when the server has the feature NAME (`/*@!NAME`: when it has
// not), and skipped as a comment otherwise, up to the next "*/", the one of
// the `//@*/` that closes it. A marker ending in "*/" (`/*@!NAME*/`) holds
// the code after it the same way.
#include <functional>
#include <string>
#include <string_view>

#include "script/ServerNames.h"

namespace vt {

class ConditionalComments {
 public:
  // unknown(name, line): a feature the server root does not tell of; its
  // code is skipped, as the server skips a feature it does not have.
  using Unknown = std::function<void(std::string_view name, int line)>;
  ConditionalComments(const ServerNames& features, Unknown unknown)
      : features_(features), unknown_(std::move(unknown)) {}

  // Line `index` as the tokeniser is to read it: a compiled marker blanked, a
  // skipped one turned into the opening of a plain comment. The line itself
  // when nothing changes, else the text in `rewritten`.
  std::string_view Apply(std::string_view line, int index, std::string& rewritten);

 private:
  const ServerNames& features_;
  Unknown unknown_;
  bool inComment_ = false;
};

}  // namespace vt
