/*
 * Collects the engine's running state as one JSON object and writes it to a file. Subsystems
 * register callbacks by name in a process-wide map; Build calls them for each dump, then adds the
 * stored preferences and one entry for each active node below the root. Write opens the file
 * first, so a path that fails costs no dump.
 */
#include "platform/StateDump.h"

#include <fstream>
#include <map>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/Node.h"
#include "platform/PreferenceStore.h"
#include "platform/Text.h"

namespace quorvel {
namespace {

// Never destroyed: a scene ended by the exit-time destructors (a window whose display
// went away) still removes its sections.
std::map<std::string, StateDump::Section>& Sections() {
  static auto* const sections = new std::map<std::string, StateDump::Section>;
  return *sections;
}

Json RectJson(const Rect& r) { return Json::array({r.x, r.y, r.w, r.h}); }

}  // namespace

// A second section under the same name replaces the first.
void StateDump::SetSection(const std::string& name, Section section) { Sections()[name] = std::move(section); }

void StateDump::RemoveSection(const std::string& name) { Sections().erase(name); }

Json StateDump::Build(Engine& engine) {
  Json j;
  j["frame"] = engine.frameCount();
  j["time"] = engine.time();
  j["screen"] = {{"width", engine.screenWidth()}, {"height", engine.screenHeight()}};
  // Sections run after the frame values and before prefs and nodes: one named "frame" replaces
  // that value, while one named "prefs" is itself overwritten.
  for (auto& [name, section] : Sections()) {
    // A section that throws is logged and left out; the others still run.
    try {
      j[name] = section();
    } catch (const std::exception& e) {
      Log("[StateDump][Build] Section " + name + " failed: " + e.what());
    }
  }
  j["prefs"] = PreferenceStore::Get().ToJson();
  Json nodes = Json::array();
  engine.root().ForEachActive([&](Node& n) {
    if (!n.parent()) return;
    Json o;
    o["path"] = n.Path();
    o["rect"] = RectJson(engine.LayoutToScreen(n.WorldRect()));
    if (const Text* t = n.text()) {
      o["text"] = t->text;
      // The text's size on screen, and the least it may shrink to when it must fit.
      const float px = n.WorldTransform().scale.y * engine.pixelsPerUnit();
      // From layout units to screen pixels: size 40 at scale 1 and 2 pixels per unit gives 80.
      o["fontPx"] = t->fontSize * px;
      if (t->autoSize) o["minFontPx"] = t->minSize * px;
    }
    if (n.button()) o["button"] = n.button()->interactable;
    nodes.push_back(std::move(o));
  });
  j["nodes"] = std::move(nodes);
  return j;
}

bool StateDump::Write(Engine& engine, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << DumpJson(Build(engine)) << '\n';
  return static_cast<bool>(out);
}

}  // namespace quorvel
