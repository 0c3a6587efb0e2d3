// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rules of a Read/Write session as its window shows them: what the
// session is doing, which commands can be used now, what the right-hand
// button means, whether stopping needs the user's word and what follows a
// result. The window tells this object what happened (a click, a report of
// the session) and shows what it answers; the object never talks to the
// receiver itself.

#include "link/engine.h"
#include "link/session.h"

#include <filesystem>
#include <optional>

namespace trq::link {

class ReadWriteSessionState {
public:
    enum class Phase {
        Idle,       // no session; Connect starts one ("E": the transfers too)
        Connecting, // the port opened, the receiver being woken
        Ready,      // connected: the transfers wait for the user
        Running,    // an operation runs
        Unusable,   // the connection came to nothing: the session ends or waits to be closed
        Stopping,   // a write or clear stopped on the user's word: the session ends, the window stays
        Closing,    // the window closes once the session has ended
    };

    enum class Command { Connect, Read, Write, Clear, Verify, Configure, Close };

    // What the right-hand button says: "Cancel" while a transfer runs and
    // until one has succeeded, "OK" after a successful read or write.
    enum class RightButton { Cancel, Ok };

    // What closing the window (its button, Esc, the title bar) does now.
    enum class CloseStep {
        Close,           // nothing runs: the window closes
        AskToStop,       // a write or clear runs: only on the user's word (stopConfirmed)
        EndSessionFirst, // the session is told to end; the window closes when it has
        Wait,            // the session is already ending: nothing more to do
    };

    // A transfer waiting for a session started without the connection steps.
    struct Transfer {
        Operation op = Operation::Read;
        std::filesystem::path file;
        bool readIntoDocument = false;
    };

    // What follows the connection's outcome.
    struct AfterConnect {
        bool endSession = false;          // nothing can be done on it: end it
        std::optional<Transfer> transfer; // run it now
    };

    // What follows an operation's result.
    struct AfterOperation {
        bool settingsIncomplete = false;    // say that the receiver's settings are incomplete
        bool forgetDocumentChanges = false; // the document's own file was replaced by the read
        bool offerToOpen = false;           // ask whether to edit what was read
    };

    // The window is opened: everything as at the start.
    void reset();

    // "E": the transfers become usable without the connection steps, for a
    // receiver whose loader still runs. False while a session runs.
    bool unlockTransfers();

    // A session was started (its port being opened, the receiver woken),
    // or could not be started.
    void sessionStarted();
    void sessionNotStarted();
    // A transfer chosen while no session runs: it waits for the session
    // started for it (without the connection steps).
    void transferAfterConnect(Transfer transfer) { afterConnect_ = std::move(transfer); }
    AfterConnect connected(Outcome outcome, LinkState state);

    // An operation was handed to the session.
    void operationStarted(Operation op, bool readIntoDocument = false);
    AfterOperation operationFinished(Operation op, Outcome outcome);

    // Closing the window was asked for: what to do (Phase Closing follows
    // EndSessionFirst).
    CloseStep closeRequested();
    // The user agreed to stop the running write or clear. False when it
    // ended meanwhile (its result is shown).
    bool stopConfirmed();
    // The session has ended. True when the window closes now.
    bool sessionEnded();

    Phase phase() const { return phase_; }
    bool sessionActive() const { return phase_ != Phase::Idle; }
    // The receiver answers (or is taken as answering): Verify in place of Connect.
    bool connected() const { return connected_; }
    // The session is doing something the user waits for.
    bool working() const;
    // The operation that runs (or ran last).
    Operation running() const { return running_; }

    bool enabled(Command command) const;
    // Connect and Configure are shown until a session starts; Verify in
    // place of Connect once connected.
    bool shown(Command command) const;
    // The command Enter gives: Connect, or Verify once connected.
    Command defaultCommand() const { return connected_ ? Command::Verify : Command::Connect; }
    RightButton rightButton() const;

private:
    bool transfersUsable() const;

    Phase phase_ = Phase::Idle;
    Operation running_ = Operation::Read;
    bool connected_ = false;
    bool operationRunning_ = false;
    bool transfersUnlocked_ = false; // by "E", before any session
    bool hasLoader_ = false;         // Clear needs the loader
    bool fileToVerify_ = false;      // a read or write succeeded: Verify has its file
    bool succeeded_ = false;         // a read or write succeeded: "OK"
    bool readIntoDocument_ = false;  // the running read's target is the document's file
    std::optional<Transfer> afterConnect_;
};

} // namespace trq::link
