/*
 * Saves bytes through a temporary file beside the resolved target. The constructor checks that the
 * target may be replaced, creates the temporary and gives it the target's mode. Write appends and
 * starts a sync, and Commit syncs, closes and renames the temporary over the target. Discard runs
 * on the later failures and in the destructor, and it closes and removes whatever is left.
 */
#include "files/SaveFile.h"

#include "files/Errors.h"
#include "files/Platform.h"

namespace vt {

SaveFile::SaveFile(const std::string& path, FileOps& ops) : ops_(ops), path_(path), target_(ops.ResolvedTarget(path)) {
  // See docs/behaviour.md, "Saving never destroys the old file".
  if (!ops_.MayReplace(target_)) throw FileCreateError("Cannot create file " + path_, ops_.LastErrorReason());
  std::string temp = target_ + ".vt-XXXXXX";
  fd_ = ops_.CreateTemp(temp);
  if (fd_ < 0) throw FileCreateError("Cannot create file " + path_, ops_.LastErrorReason());
  temp_ = temp;
  RemoveOnInterrupt(temp_);
  if (!ops_.SetModeFor(fd_, target_)) {
    Discard();
    throw FileCreateError("Cannot create file " + path_, ops_.LastErrorReason());
  }
}

SaveFile::~SaveFile() { Discard(); }

bool SaveFile::Write(std::string_view bytes) {
  failed_ = failed_ || !ops_.Write(fd_, bytes.data(), bytes.size());
  if (!failed_) ops_.StartSync(fd_);
  return !failed_;
}

void SaveFile::Commit() {
  bool ok = !failed_ && ops_.Sync(fd_);  // the bytes are on disk before the name points at them
  // Close runs even after a failed sync, and fd_ is then cleared so that Discard does not close
  // the descriptor a second time.
  ok = ops_.Close(fd_) && ok;
  fd_ = -1;
  ok = ok && ops_.Rename(temp_, target_);
  if (!ok) {
    Discard();
    throw FileCreateError("Cannot create file " + path_, ops_.LastErrorReason());
  }
  RemoveOnInterrupt("");
  temp_.clear();
}

void SaveFile::Discard() {
  if (fd_ >= 0) ops_.Close(fd_);
  fd_ = -1;
  if (!temp_.empty()) {
    RemoveOnInterrupt("");
    ops_.Remove(temp_);
  }
  temp_.clear();
}

}  // namespace vt
