/*
 * Keeps done and undone moves as two stacks, with m_bytes as the summed size of both. Undo and
 * redo carry a record across by a take and a push, each adjusting the sum; a take needs a
 * non-empty stack. A new move or row removal empties the undone stack.
 */
#include "MoveHistory.h"


namespace orv {

std::size_t MoveRecord::Bytes() const {
  std::size_t n = sizeof(MoveRecord) + oldTail.capacity() * sizeof(CellText);
  for (const LineRemoval& r : removals) n += sizeof(LineRemoval) + r.rows.capacity() * sizeof(int);
  return n;
}

void MoveHistory::Push(MoveRecord record) {
  ForgetUndone();
  PushDone(std::move(record));
}

void MoveHistory::PushDone(MoveRecord record) {
  m_bytes += record.Bytes();
  m_done.push_back(std::move(record));
  KeepWithinBound();
}

void MoveHistory::AttachRemoval(MoveRecord::LineRemoval removal, const StateSnapshot& after) {
  ForgetUndone();
  if (m_done.empty()) return;
  MoveRecord& last = m_done.back();
  // The record grows here, so its old size comes off and its new one goes on, matching what
  // TakeLast later subtracts.
  m_bytes -= last.Bytes();
  last.removals.push_back(std::move(removal));
  last.after = after;
  m_bytes += last.Bytes();
  KeepWithinBound();
}

MoveRecord MoveHistory::TakeLast() {
  MoveRecord record = std::move(m_done.back());
  m_done.pop_back();
  m_bytes -= record.Bytes();
  return record;
}

void MoveHistory::PushUndone(MoveRecord record) {
  m_bytes += record.Bytes();
  m_undone.push_back(std::move(record));
}

MoveRecord MoveHistory::TakeUndone() {
  MoveRecord record = std::move(m_undone.back());
  m_undone.pop_back();
  m_bytes -= record.Bytes();
  return record;
}

void MoveHistory::ForgetUndone() {
  for (const MoveRecord& r : m_undone) m_bytes -= r.Bytes();
  m_undone.clear();
}

void MoveHistory::Clear() {
  m_done.clear();
  m_undone.clear();
  m_bytes = 0;
}

void MoveHistory::KeepWithinBound() {
  // The newest move stays even if it alone passes the bound.
  while (m_bytes > kMaxBytes && m_done.size() > 1) {
    m_bytes -= m_done.front().Bytes();
    m_done.pop_front();
  }
}

}  // namespace orv
