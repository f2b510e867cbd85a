#pragma once

namespace hh {

// Whether a query reports trigger volumes. Queries default to Collide: the game's sight and tap
// checks were tuned against an engine whose queries hit triggers unless told otherwise.
enum class QueryTriggers { Collide, Ignore };

}  // namespace hh
