// Saves written to their slots by a thread of their own, so that the one who saves (the window's
// next-turn button) does not wait for the disk: the world is written to memory by the caller, the
// files are written, synced and swapped in here, one save after the other in the order given.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ecs/persistence/save_slots.h"

class TSlotWriter {
 public:
  // `failed` is called on the writer's thread, without any lock held, after a save has failed;
  // its text is then waiting in TakeFailures. It must not call back into the writer.
  explicit TSlotWriter(std::function<void()> failed = {});
  // Waits for every save given, then ends the thread.
  ~TSlotWriter();
  TSlotWriter(const TSlotWriter&) = delete;
  TSlotWriter& operator=(const TSlotWriter&) = delete;

  // Queues the save after every earlier one; a save to a slot never starts before the slot's
  // previous one has ended.
  void Write(TSlotSave save);
  // Returns once every save given so far is on the disk or has failed (and been told).
  void Wait();
  // The date line of the latest save for the slot that is not on the disk yet (being written or
  // waiting), nothing when none is.
  std::optional<std::string> PendingDate(const std::filesystem::path& folder,
                                         std::string_view slot) const;
  // The error texts of the saves that failed since the last call, in order.
  std::vector<std::string> TakeFailures();

 private:
  void Run();

  mutable std::mutex FMutex;
  std::condition_variable FWork;  // a save was queued, or the writer is to stop
  std::condition_variable FIdle;  // a save ended
  std::deque<TSlotSave> FQueue;   // the front one is being written while the writer is busy
  std::vector<std::string> FFailures;
  bool FStop = false;
  std::function<void()> FFailed;
  std::thread FThread;  // last: started once everything above exists
};
