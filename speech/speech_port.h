#ifndef SKIFF_SPEECH_SPEECH_PORT_H
#define SKIFF_SPEECH_SPEECH_PORT_H

#include <string>

// The two speech-dispatcher priorities the client uses: game text queues
// behind what is being spoken; client messages (connection lost, errors,
// the health alarm) are spoken before any queued game text.
enum class speech_priority { text, important };

// Where the client's speech goes: the speech service, or a test double.
// Text is the client's 8-bit text (ISO-8859-1).  No call may block the
// caller: an implementation that talks to a service does so on a thread of
// its own.  Main thread only.
class speech_port {
public:
    virtual ~speech_port() = default;

    // Connects (again) at the next message; forgets an earlier failure.
    virtual void open() = 0;
    // Drops the queue and the connection.
    virtual void close() = 0;
    // Queues text to be spoken after what is already queued.
    virtual void say(speech_priority priority, const std::string &text) = 0;
    // Stops the message being spoken and drops every queued one.
    virtual void cancel() = 0;
    // True once for each failure of the service (could not connect, or the
    // connection broke) since the last open(); *why then says what failed.
    virtual bool take_failure(std::string *why) = 0;
};

#endif
