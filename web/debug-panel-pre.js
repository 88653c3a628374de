// Prepended to zavik.js ahead of pre.js in a developers' web build only
// (the ZAVIK_WEB_DEBUG_PANEL CMake option, preset web-dev): ?debug-panel in
// the address then opens the developer panel. A player's build leaves it out.
Module['zavikDebugPanelAllowed'] = true;
