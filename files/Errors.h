#pragma once
// Errors that end a command. Each carries the exact text the user is shown;
// front ends catch them in one place (the window's command wrapper, the CLI's
// per-file loop) and nowhere else.
#include <stdexcept>
#include <string>

namespace vt {

class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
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
