/*
 * Kills a process in the middle of repeated atomic saves and checks that the file still holds one
 * complete version.
 */
#include "base/files.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/scratch_folder.h"

namespace tharn {
namespace {

// Another process saves over and over, and is killed at whatever point it has reached.
TEST(Files, ASaveKilledHalfwayLeavesTheLastWholeFile) {
  const ScratchFolder folder;
  const std::filesystem::path file = folder.path / "preferences.json";
  const std::string before(256 << 10, 'a'), after(256 << 10, 'b');
  WriteFileAtomically(file, before);

  int saves[2];
  ASSERT_EQ(pipe(saves), 0);
  const pid_t saver = fork();
  ASSERT_GE(saver, 0);
  // The child leaves through _exit, so it never runs the parent's test framework or exit handlers.
  if (saver == 0) {
    try {
      for (bool again = false;; again = !again) {
        WriteFileAtomically(file, again ? before : after);
        if (write(saves[1], "s", 1) != 1) _exit(1);
      }
    } catch (...) {
      _exit(1);
    }
  }
  char saved = 0;
  // Each byte stands for one finished save.
  for (int i = 0; i < 12; ++i) ASSERT_EQ(read(saves[0], &saved, 1), 1);
  kill(saver, SIGKILL);
  // Once the child is reaped, nothing can change the file while it is read.
  waitpid(saver, nullptr, 0);
  close(saves[0]);
  close(saves[1]);

  const std::optional<std::string> text = ReadFile(file);
  EXPECT_TRUE(text == before || text == after);
}

}  // namespace
}  // namespace tharn
