#pragma once

#include <string>
#include <string_view>

class ArcVkd;

// How a resource name as an author writes it becomes the name registered in the archive list:
// a name beginning with ":" stands as it is, without the ":"; any other gets the default
// extension of its kind. The compiler registers every resource by this rule, and a reader of
// a name kept as written finds the registered file by the same rule.
namespace ResourceName {

// The name registered for `name` with the default extension `ext`; "" for "".
std::string Registered(std::string_view name, std::string_view ext);

// The registered name that `name` as written stands for: what Registered makes of it with the
// default extension `ext` when the list holds that name. Where the list lacks it (a package
// of an earlier release, which kept no extension): the first name of the list that Registered
// makes of `name` with some extension ("", or "." and a text without "/"); when the list
// holds none, what Registered makes of it without an extension.
std::string FindRegistered(std::string_view name, std::string_view ext, const ArcVkd& list);

}  // namespace ResourceName
