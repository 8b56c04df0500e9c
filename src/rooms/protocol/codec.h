// Messages to bytes and back. A packet is any number of messages, end to end.
#pragma once

#include <optional>
#include <vector>

#include "rooms/protocol/messages.h"
#include "rooms/protocol/wire.h"

namespace tharn::rooms {

// Empty when the other end would refuse the message: a number that is not finite, or something
// beyond the limits.
Bytes EncodeRequest(const Request& request);
Bytes EncodeNotice(const Notice& notice);
// The same into `into`, over what it held, so that its capacity serves the next; the span covers
// it, and is empty as above.
ByteSpan EncodeNoticeInto(const Notice& notice, Bytes& into);

// Nothing when any part of the packet is truncated, undecodable or beyond the limits.
std::optional<std::vector<Request>> DecodeRequests(ByteSpan packet);
// The same into `into`, over what it held, which keeps its capacity for the next packet; false,
// with `into` empty, where the above gives nothing.
bool DecodeRequestsInto(ByteSpan packet, std::vector<Request>& into);
std::optional<std::vector<Notice>> DecodeNotices(ByteSpan packet);

// At most how many bytes `state` adds to a States message.
size_t EncodedSizeBound(const ViewState& state);

}  // namespace tharn::rooms
