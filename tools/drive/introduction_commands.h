#pragma once

#include <string>

namespace vallundo {

/// A drive leaves the opening film out of the run, unless a script asks for it with "film on" before its first run:
/// the rides that are not about the film start as they always did. Stands an empty film in for the run's own in
/// `folder`, which becomes the first place that assets are looked for.
void LeaveFilmsOutUnlessAsked(const std::string& folder);

}  // namespace vallundo
