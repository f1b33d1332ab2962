#pragma once
// Routines of the toolkit that do nothing and that nothing calls: twelve spare entries of the
// error reporter and one of the system helpers, kept so that the toolkit's routine list is
// whole. They have no behaviour to give.

namespace services {

inline void ErrorSpare01() {}
inline void ErrorSpare02() {}
inline void ErrorSpare03() {}
inline void ErrorSpare04() {}
inline void ErrorSpare05() {}
inline void ErrorSpare06() {}
inline void ErrorSpare07() {}
inline void ErrorSpare08() {}
inline void ErrorSpare09() {}
inline void ErrorSpare10() {}
inline void ErrorSpare11() {}
inline void ErrorSpare12() {}

inline void OsSpare(int& /*unused*/) {}

}  // namespace services
