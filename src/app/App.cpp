#include "app/App.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/CommandLine.h"
#include "game/GameScene.h"
#include "app/ScriptRunner.h"
#include "board/ThreadSafeRandom.h"
#include "data/GlobalValue.h"
#include "services/ColourAssistSetting.h"
#include "state/SaveManager.h"
#include "platform/base/CrashReporter.h"
#include "platform/base/DataFolderLock.h"
#include "platform/DesktopPhoneSystem.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/base/Log.h"
#include "platform/base/PersistentFolder.h"
#include "platform/PreferenceStore.h"
#include "platform/base/SaveStatus.h"
#include "platform/base/Resources.h"
#include "platform/SceneManager.h"
#include "platform/StateDump.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/WindowMemory.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlScreenMetrics.h"
#include "platform/cloud/Cloud.h"
#include "services/AppServices.h"
#include "services/CommonFunctions.h"
#include "services/CrashlyticsInit.h"
#include "services/FlurryAnalyticsHelper.h"
#include "ads/AdsManager.h"
#include "ads/GoogleAdMobAdsManager.h"
#include "platform/adnetwork/AdNetworks.h"
#include "platform/adnetwork/AdSdk.h"
#include "services/LoadingScene.h"
#include "services/SceneLoadingManager.h"
#include "services/SoundBase.h"
#include "services/SoundLoader.h"

namespace quorvel {
namespace {

int Fail(const std::string& message, int code = 2) {
  std::cerr << "quorvel: " << message << "\n";
  return code;
}

// Every level and translation table is there and can be read: a broken install is
// told at once, not when the player taps the level.
std::optional<std::string> CheckResources() {
  for (int level = 1; level <= GlobalValue::basicModeLevelCount; ++level) {
    const std::string name = "Levels/" + std::to_string(level);
    if (std::optional<std::string> problem = Resources::Problem(name)) return name + ".json: " + *problem;
  }
  std::error_code ec;
  const std::filesystem::path i18n = Resources::Root() / "i18n";
  if (!std::filesystem::is_directory(i18n, ec)) return "i18n: missing";
  for (const auto& entry : std::filesystem::directory_iterator(i18n, ec)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".json") continue;
    if (std::optional<std::string> problem = Resources::Problem("i18n/" + stem))
      return "i18n/" + stem + ".json: " + *problem;
  }
  if (ec) return "i18n: " + ec.message();
  return std::nullopt;
}

std::optional<std::string> OpenResources(const CommandLine& cl, const std::string& executable) {
  std::string resources = cl.resources;
  if (resources.empty()) {
    resources = Resources::FindDefaultRoot(executable).string();
    if (resources.empty()) {
      std::string tried;
      for (const auto& candidate : Resources::DefaultRootCandidates(executable))
        tried += (tried.empty() ? "" : ", ") + candidate.string();
      return "no resources folder found (tried " + tried + "; use --resources DIR)";
    }
  }
  if (!Resources::SetRoot(resources)) return "resources folder '" + resources + "' not found (use --resources DIR)";
  if (std::optional<std::string> problem = CheckResources())
    return "resources folder '" + resources + "' is incomplete: " + *problem;
  return std::nullopt;
}

// A second copy started from the desktop's menu: stderr is seen by no one. With the
// video system up, SDL draws the box itself instead of looking for a helper program.
void ShowAlreadyRunning() {
  const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Quorvel", "Quorvel is already running", nullptr) != 0)
    std::cerr << "quorvel: no message box: " << SDL_GetError() << "\n";
  if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Data folder, its lock, log, crash reports and saved values; the error, or nullopt. A
// second copy on the same folder stops before it touches any of them.
std::optional<std::string> OpenDataFolder(const CommandLine& cl, DataFolderLock& lock, int& code) {
  code = 2;
  if (!PersistentFolder::SetPath(cl.dataDir)) return "cannot create data folder '" + cl.dataDir + "'";
  std::string error;
  switch (lock.Acquire(cl.dataDir, &error)) {
    case DataFolderLock::Result::HeldElsewhere:
      code = 4;
      if (!cl.headless) ShowAlreadyRunning();
      return "the game is already running with data folder '" + cl.dataDir + "'";
    case DataFolderLock::Result::Failed:
      // A folder where not even the lock can be made will refuse the saves too; the
      // player is told about those.
      Log("[App][OpenDataFolder] Cannot lock the data folder: " + error);
      break;
    case DataFolderLock::Result::Locked:
      break;
  }
  const std::filesystem::path logFile = std::filesystem::path(cl.logDir) / "quorvel.log";
  if (!LogSettings::SetFile(logFile))
    Log("[App][OpenDataFolder] Cannot open the log " + logFile.string() + "; logging to stderr only");
  CrashReporter::Install(cl.dataDir);
  PreferenceStore::Get().Open(cl.dataDir);
  return std::nullopt;
}

// The cloud backend: HTTP with --backend or $QUORVEL_BACKEND, else embedded. The error, or nullopt.
std::optional<std::string> StartCloud(const CommandLine& cl) {
  if (!cl.caFile.empty() && !std::ifstream(cl.caFile)) return "cannot read CA file '" + cl.caFile + "'";
  std::variant<std::unique_ptr<CloudBackend>, std::string> created =
      Cloud::Create(Cloud::BackendAddress(cl.backend), Resources::Root(), cl.dataDir, cl.caFile);
  if (std::string* error = std::get_if<std::string>(&created)) return *error;
  std::unique_ptr<CloudBackend> backend = std::get<std::unique_ptr<CloudBackend>>(std::move(created));
  Log(std::string("[App][StartCloud] Cloud backend: ") + backend->Name());
  Cloud::Install(std::move(backend));
  return std::nullopt;
}

// Leaves a moment for queued work (events on their way to disk or server); what is
// not sent stays queued for the next start. The backend's end cancels the requests
// still in flight, so no server holds the exit (and the data folder's lock).
void StopCloud() {
  Cloud::backend().Flush(std::chrono::milliseconds(300));
  Cloud::Uninstall();
}

void SeedRandomness(const CommandLine& cl) {
  if (!cl.seed) return;
  ThreadSafeRandom::Seed(*cl.seed);
  SaveManager::SeedUserGroupRandom(*cl.seed);
  SceneLoadingManager::SeedRandom(static_cast<uint32_t>(*cl.seed));
}

}  // namespace

int App::Main(const std::vector<std::string>& args) {
  try {
    return Run(args);
  } catch (const std::exception& e) {
    CrashReporter::RecordException(e.what());
    return Fail(std::string("unexpected failure: ") + e.what(), 1);
  } catch (...) {
    return Fail("unexpected failure", 1);
  }
}

int App::Run(const std::vector<std::string>& args) {
  CommandLine cl;
  const std::vector<std::string> options(args.size() > 1 ? args.begin() + 1 : args.end(), args.end());
  if (std::optional<std::string> err = CommandLine::Parse(options, cl)) return Fail(*err);
  if (cl.help) {
    std::cout << CommandLine::Usage();
    return 0;
  }
  if (cl.version) {
    std::cout << "quorvel " << QUORVEL_VERSION << "\n";
    return 0;
  }

  std::vector<ScriptCommand> script;
  if (!cl.script.empty()) {
    const PersistentFolder::ReadResult read = PersistentFolder::Read(cl.script, ScriptRunner::kMaxScriptBytes);
    if (read.kind != PersistentFolder::ReadResult::Kind::Ok)
      return Fail("cannot read script '" + cl.script + "'" + (read.error.empty() ? "" : ": " + read.error));
    if (std::optional<std::string> err = ScriptRunner::Parse(read.text, cl.script, script)) return Fail("script " + *err);
  }

  if (std::optional<std::string> err = OpenResources(cl, args.empty() ? "" : args[0])) return Fail(*err);
  DataFolderLock lock;
  int openCode = 0;
  if (std::optional<std::string> err = OpenDataFolder(cl, lock, openCode)) return Fail(*err, openCode);
  if (std::optional<std::string> err = StartCloud(cl)) return Fail(*err);
  struct CloudStop {
    ~CloudStop() { StopCloud(); }
  } cloudStop;
  Localization::Initialize(cl.lang);
  SeedRandomness(cl);
  if (std::optional<Vision> assist = VisionSimulation::FromName(cl.colourAssist)) ColourAssistSetting::Override(*assist);

  Engine engine;
  SdlFrontEnd frontEnd(engine);
  FrontEndOptions fo;
  fo.headless = cl.headless;
  fo.width = cl.windowWidth;
  fo.height = cl.windowHeight;
  fo.renderEveryFrame = !cl.headless;
  fo.stats = cl.stats;
  RendererChoice::Parse(cl.renderer, fo.renderer);
  if (!cl.headless && !cl.windowGiven) fo.placement = WindowMemory::Load(cl.dataDir);
  if (const std::optional<std::string> error = frontEnd.Init(fo)) {
    return Fail(*error + (cl.headless ? "" : " (try --headless)"), 1);
  }

  // Long-lived services: they outlive every scene.
  std::unique_ptr<AudioDevice> audio;
  if (cl.headless)
    audio = std::make_unique<SilentAudioDevice>();
  else
    audio = std::make_unique<SdlAudio>();
  // The clips are made off the main thread; until they arrive the players hold
  // named placeholders. A silent device never needs them made at all.
  SoundBase soundBase(*audio, SoundLibrary::Placeholders());
  AppServices services;
  SceneManager::Register("LoadingScene", [] { return std::make_unique<LoadingScene>(); });
  std::function<ScreenMetrics()> screen = [] { return SdlScreenMetrics::Query(); };
  if (cl.headless) screen = [&engine] { return ScreenMetrics{engine.screenWidth(), engine.screenHeight(), engine.dpi()}; };
  // The phone system of this run, with the front end's screen; handed back at the end.
  // A windowed run shares through the system clipboard; a headless one keeps it in memory.
  ClipboardAccess clipboard;
  if (!cl.headless) clipboard = {[](const std::string& t) { return SdlClipboard::SetText(t); }, [] { return SdlClipboard::Text(); }};
  DesktopPhoneSystem phone(std::move(screen), std::move(clipboard));
  PhoneSystem::Set(&phone);
  CommonFunctions commonFunctions;
  CrashlyticsInit crashlyticsInit;
  FlurryAnalyticsHelper analytics(cl.dataDir);
  // Adverts: house adverts of the backend with one, else the simulated network.
  std::unique_ptr<AdNetwork> adNetwork = AdNetworks::Create(Cloud::BackendAddress(cl.backend), cl.dataDir, cl.headless, cl.caFile);
  Log(std::string("[App][Run] Ad network: ") + adNetwork->Name());
  AdSdk adSdk(*adNetwork);
  // Events still on the network's thread are handed over before the SDK goes, and
  // after the adapter, whose end destroys its adverts, has gone.
  struct AdsStop {
    AdNetwork& network;
    ~AdsStop() { network.Flush(); }
  } adsStop{*adNetwork};
  GoogleAdMobAdsManager adMob(adSdk);
  AdsManager adsManager;
  // A desktop has no background to move to: the quit dialog's YES saves and closes
  // the game (minimised, it would linger and a second copy would be started).
  SceneManager::Register("GameScene", [&engine] { return std::make_unique<GameScene>([&engine] { engine.RequestQuit(); }); });
  SceneManager::LoadScene("LoadingScene");

  auto afterFrame = [&] {
    if (!frontEnd.headless()) {
      frontEnd.PumpEvents();
      frontEnd.Present();
    }
  };
  SoundLoader soundLoader(engine);
  if (!audio->silent()) soundLoader.Start();
  ScriptRunner runner(
      engine, afterFrame, [&](const std::string& p) { return frontEnd.Screenshot(p); },
      [&](const std::string& p) { return StateDump::Write(engine, p); });
  runner.keys([&frontEnd](int sym) { frontEnd.HandleKey(sym, KMOD_NONE); });
  runner.buttons([&frontEnd](int b) { frontEnd.InjectButton(static_cast<SDL_GameControllerButton>(b)); });
  struct WindowSection {
    WindowSection(SdlFrontEnd& f) {
      StateDump::SetSection("window", [&f] {
        const WindowPlacement p = f.placement();
        return Json{{"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height}, {"fullScreen", p.fullScreen}};
      });
    }
    ~WindowSection() { StateDump::RemoveSection("window"); }
  };
  std::optional<WindowSection> windowSection;
  if (!cl.headless) windowSection.emplace(frontEnd);

  int code = 0;
  const bool automated = !script.empty() || cl.frames || cl.headless;
  if (automated) {
    runner.Frames(1);  // the first frame builds and starts everything
    if (std::optional<std::string> err = runner.Run(script, cl.script)) code = Fail("script " + *err, 3);
    if (cl.frames) runner.Frames(*cl.frames);
  } else {
    frontEnd.RunInteractive();
  }
  if (!cl.screenshot.empty() && !frontEnd.Screenshot(cl.screenshot))
    code = Fail("cannot write screenshot '" + cl.screenshot + "'", 1);
  if (!cl.dump.empty() && !StateDump::Write(engine, cl.dump)) code = Fail("cannot write dump '" + cl.dump + "'", 1);

  if (!frontEnd.headless() && !WindowMemory::Save(cl.dataDir, frontEnd.placement()))
    Log("[App][Run] Cannot keep the window's place");
  SceneManager::Unload();
  PhoneSystem::Set(nullptr);
  PreferenceStore::Get().Flush();
  // An automated run whose progress was not kept has failed, whatever else it did.
  if (cl.headless && code == 0 && SaveStatus::AnyFailure())
    code = Fail("progress could not be saved: " + SaveStatus::FirstReason(), 5);
  return code;
}

}  // namespace quorvel
