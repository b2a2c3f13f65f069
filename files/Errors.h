#pragma once
// Errors that end a command. Each carries the exact text the user is shown;
// front ends catch them in one place (the window's command wrapper, the CLI's
// per-file loop) and nowhere else.
#include <stdexcept>
#include <string>
#include <utility>

namespace vt {

class CommandError : public std::runtime_error {
 public:
  // reason: what the system said, in its words, where it said anything
  // ("Permission denied"); the window adds it below the text.
  explicit CommandError(const std::string& text, std::string reason = {})
      : std::runtime_error(text), reason_(std::move(reason)) {}
  const std::string& Reason() const { return reason_; }

 private:
  std::string reason_;
};

// "'%s' is not a valid integer value"
class ConversionError : public CommandError {
 public:
  using CommandError::CommandError;
};

// "Cannot open file %s"
class FileOpenError : public CommandError {
 public:
  using CommandError::CommandError;
};

// "Cannot create file %s"
class FileCreateError : public CommandError {
 public:
  using CommandError::CommandError;
};

}  // namespace vt
