#pragma once

#include <vector>

namespace kavsar {

class App;
class AppView;
struct AppRouterOptions;

// What the features library adds to a root view once it is loaded: its pages and frames in
// the view's router options (before the router is made, or the options of the router made
// already), the title bar, and the objects that follow the session. Run once per view.
using FeatureHook = void (*)(App& app, AppView& view, AppRouterOptions& router);

// Called by the features library as it loads.
void registerFeatureHook(FeatureHook hook);

// The hooks registered so far, in the order they were.
const std::vector<FeatureHook>& featureHooks();

// Loads the features library unless its hooks are registered already (a program that links
// it, as the tests do, has them from the start). False, with the reason logged, when it
// cannot be loaded: the root then shows the features' routes as placeholders.
bool loadFeatures();

}  // namespace kavsar
