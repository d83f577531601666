#pragma once
// The edition of the data mapper, fixed by the build (option QMR_FULL_EDITION).
// The restricted edition is the default program; the full edition adds the IDMS
// schema loading and record import and shows the start-up screen.
namespace edition {
inline constexpr bool kFull = QMR_FULL_EDITION != 0;
}
