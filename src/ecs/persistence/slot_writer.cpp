// The writer thread: one save at a time, its failures kept for the one who asked.
#include "ecs/persistence/slot_writer.h"

#include <exception>
#include <utility>

TSlotWriter::TSlotWriter(std::function<void()> failed)
    : FFailed(std::move(failed)), FThread([this] { Run(); }) {}

TSlotWriter::~TSlotWriter() {
  {
    std::lock_guard lock(FMutex);
    FStop = true;
  }
  FWork.notify_one();
  FThread.join();
}

void TSlotWriter::Write(TSlotSave save) {
  {
    std::lock_guard lock(FMutex);
    FQueue.push_back(std::move(save));
  }
  FWork.notify_one();
}

void TSlotWriter::Wait() {
  std::unique_lock lock(FMutex);
  FIdle.wait(lock, [this] { return FQueue.empty(); });
}

std::optional<std::string> TSlotWriter::PendingDate(const std::filesystem::path& folder,
                                                    std::string_view slot) const {
  std::lock_guard lock(FMutex);
  for (auto save = FQueue.rbegin(); save != FQueue.rend(); ++save)
    if (save->Slot == slot && save->Folder == folder) return save->DateText;
  return std::nullopt;
}

std::vector<std::string> TSlotWriter::TakeFailures() {
  std::lock_guard lock(FMutex);
  return std::exchange(FFailures, {});
}

void TSlotWriter::Run() {
  std::unique_lock lock(FMutex);
  for (;;) {
    // The queue is emptied before the writer stops: a save given is always written.
    FWork.wait(lock, [this] { return FStop || !FQueue.empty(); });
    if (FQueue.empty()) return;
    // The front save stays queued while it is written, so that PendingDate and Wait see it; a
    // deque keeps it in place while later saves are added behind it.
    const TSlotSave& save = FQueue.front();
    lock.unlock();
    std::optional<std::string> failure;
    try {
      WriteSlotSave(save);
    } catch (const std::exception& e) {
      failure = e.what();
    } catch (...) {
      // Never shown without words.
      failure = "Не удалось сохранить игру в «" + std::string(save.Slot) + "»";
    }
    lock.lock();
    if (failure) {
      FFailures.push_back(std::move(*failure));
      // Told before the save counts as ended: once Wait returns, every failure has been told.
      if (FFailed) {
        lock.unlock();
        FFailed();
        lock.lock();
      }
    }
    FQueue.pop_front();
    FIdle.notify_all();
  }
}
