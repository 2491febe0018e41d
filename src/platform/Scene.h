#pragma once
// A screen layout: builds its widget tree under the engine's root and owns its
// controllers; destroying it removes both.
namespace quorvel {

class Engine;

class Scene {
 public:
  virtual ~Scene() = default;
  virtual void Build(Engine& engine) = 0;
};

}  // namespace quorvel
