#pragma once
// The look-up shared by the enums whose members are stored by name (settings, records):
// from a stored name back to its member.

#include <QLatin1String>
#include <QStringView>

#include <iterator>
#include <optional>
#include <type_traits>

// The first of `members` whose name, as `nameOf` gives it (an ASCII C string), equals
// `name` exactly; nothing when none does.
template <class Members, class NameOf>
auto memberNamed(const Members& members, QStringView name, NameOf nameOf)
    -> std::optional<std::decay_t<decltype(*std::begin(members))>> {
  for (const auto& member : members) {
    if (name == QLatin1String(nameOf(member)))
      return member;
  }
  return std::nullopt;
}
