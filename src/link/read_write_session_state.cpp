// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/read_write_session_state.h"

namespace trq::link {

namespace {

// Stopping these leaves the receiver with part of its settings.
bool changesTheReceiver(Operation op)
{
    // Read and Verify are not listed: closeRequested() ends the session during them without
    // asking.
    return op == Operation::Write || op == Operation::Clear;
}

} // namespace

// Goes back to the default member initialisers in the header, so a new field needs one there to be
// reset properly. A waiting transfer is dropped too.
void ReadWriteSessionState::reset()
{
    *this = ReadWriteSessionState{};
}

bool ReadWriteSessionState::unlockTransfers()
{
    if (phase_ != Phase::Idle)
        return false;
    transfersUnlocked_ = true;
    // Taken on trust until a session connects: it lets Clear be used in the Idle phase, and
    // connected() then replaces it with what the receiver really runs.
    hasLoader_ = true;
    return true;
}

void ReadWriteSessionState::sessionStarted()
{
    phase_ = Phase::Connecting;
}

void ReadWriteSessionState::sessionNotStarted()
{
    phase_ = Phase::Idle;
    // Without this, a transfer chosen for the session that did not start would run after a later
    // Connect.
    afterConnect_.reset();
}

// The phase is settled first, because a waiting transfer is handed out only in Ready. If the
// window began closing during the connection, Closing is kept and the transfer is dropped.
ReadWriteSessionState::AfterConnect ReadWriteSessionState::connected(Outcome outcome, LinkState state)
{
    AfterConnect next;
    const bool usable =
        outcome == Outcome::Ok && (state == LinkState::LoaderRunning || state == LinkState::ServiceMenu);
    if (usable) {
        connected_ = true;
        hasLoader_ = state == LinkState::LoaderRunning;
        if (phase_ == Phase::Connecting)
            phase_ = Phase::Ready;
    } else {
        // Nothing can be done on a failed connection: it ends (the receiver
        // taken out of its mode, the port closed).
        next.endSession = outcome == Outcome::Failed && phase_ != Phase::Closing;
        // A connection can be unusable without asking for the end of the session: a cancelled one,
        // for example, gives endSession false and stays here until closeRequested().
        if (phase_ == Phase::Connecting)
            phase_ = Phase::Unusable;
    }
    if (afterConnect_ && phase_ == Phase::Ready)
        next.transfer = std::move(afterConnect_);
    // Needed even after the move above, since a moved-from optional still counts as holding a
    // value.
    afterConnect_.reset();
    return next;
}

void ReadWriteSessionState::operationStarted(Operation op, bool readIntoDocument)
{
    phase_ = Phase::Running;
    running_ = op;
    operationRunning_ = true;
    readIntoDocument_ = op == Operation::Read && readIntoDocument;
    // A cleared receiver has nothing left to compare with the last file.
    if (op == Operation::Clear)
        fileToVerify_ = false;
}

ReadWriteSessionState::AfterOperation ReadWriteSessionState::operationFinished(Operation op, Outcome outcome)
{
    AfterOperation next;
    operationRunning_ = false;
    // Stopping and Closing must survive the end of the operation, because sessionEnded() decides
    // by them whether the window closes.
    if (phase_ == Phase::Running)
        phase_ = Phase::Ready;
    const bool ok = outcome == Outcome::Ok;
    if (ok && (op == Operation::Read || op == Operation::Write)) {
        succeeded_ = true;
        fileToVerify_ = true;
    }
    // A refused operation is left out, as when the backup before a write fails and the write is
    // not begun. Otherwise a write that fails after a good read also takes back "OK".
    if (!ok && outcome != Outcome::Refused && changesTheReceiver(op)) {
        // The receiver holds new settings up to some block and old ones
        // after it.
        succeeded_ = false;
        next.settingsIncomplete = true;
    }
    next.forgetDocumentChanges = ok && op == Operation::Read && readIntoDocument_;
    readIntoDocument_ = false;
    next.offerToOpen = ok && op == Operation::Read && phase_ != Phase::Closing;
    return next;
}

ReadWriteSessionState::CloseStep ReadWriteSessionState::closeRequested()
{
    switch (phase_) {
    case Phase::Idle:
        return CloseStep::Close;
    case Phase::Running:
        // The phase stays Running while the user is asked, so the operation can still finish
        // normally; stopConfirmed() makes the change to Stopping.
        if (changesTheReceiver(running_))
            return CloseStep::AskToStop;
        phase_ = Phase::Closing;
        return CloseStep::EndSessionFirst;
    case Phase::Connecting:
    case Phase::Ready:
    case Phase::Unusable:
        phase_ = Phase::Closing;
        return CloseStep::EndSessionFirst;
    case Phase::Stopping:
    case Phase::Closing:
        break;
    }
    return CloseStep::Wait;
}

bool ReadWriteSessionState::stopConfirmed()
{
    // The operation may have finished while the question was on screen. The phase is then Ready,
    // and the late answer must not stop anything.
    if (phase_ != Phase::Running || !changesTheReceiver(running_))
        return false;
    phase_ = Phase::Stopping;
    return true;
}

bool ReadWriteSessionState::sessionEnded()
{
    // Has to be read before reset(), which puts the phase back to Idle.
    const bool close = phase_ == Phase::Closing;
    if (close) {
        reset();
        return true;
    }
    // Connect is usable again (another port may be chosen); "OK" and the
    // file last read or written stay as they were.
    const bool succeeded = succeeded_;
    reset();
    succeeded_ = succeeded;
    return false;
}

bool ReadWriteSessionState::working() const
{
    // operationRunning_ is tested besides the phase because it follows the operation itself, up to
    // operationFinished(). Unusable alone does not count as working.
    return phase_ == Phase::Connecting || operationRunning_ || phase_ == Phase::Stopping ||
           phase_ == Phase::Closing;
}

bool ReadWriteSessionState::transfersUsable() const
{
    return phase_ == Phase::Ready || (phase_ == Phase::Idle && transfersUnlocked_);
}

bool ReadWriteSessionState::enabled(Command command) const
{
    switch (command) {
    case Command::Connect:
    case Command::Configure:
        return phase_ == Phase::Idle;
    case Command::Read:
    case Command::Write:
        return transfersUsable();
    case Command::Clear:
        // A connection through the service menu allows Read and Write but not Clear, as hasLoader_
        // is then false.
        return transfersUsable() && hasLoader_;
    case Command::Verify:
        // Needs a live connection, so unlocking the transfers with "E" does not enable it.
        return phase_ == Phase::Ready && fileToVerify_;
    case Command::Close:
        return phase_ != Phase::Stopping;
    }
    return false;
}

bool ReadWriteSessionState::shown(Command command) const
{
    switch (command) {
    case Command::Connect:
        return !connected_;
    case Command::Verify:
        return connected_;
    case Command::Configure:
        return phase_ == Phase::Idle;
    default:
        return true;
    }
}

ReadWriteSessionState::RightButton ReadWriteSessionState::rightButton() const
{
    // Tested before succeeded_, so an earlier success does not show "OK" while another operation
    // runs.
    if (operationRunning_ || phase_ == Phase::Stopping)
        return RightButton::Cancel;
    return succeeded_ ? RightButton::Ok : RightButton::Cancel;
}

} // namespace trq::link
