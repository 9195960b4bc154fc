// A bare Bullet world set up as the engine sets up its own (gravity, six solver passes, boxes of
// resting objects left alone), for benchmarks that step one scene with and without the engine's
// physics layer. Owns the shapes and objects it is given; Shape() hands back what it keeps.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace bench_support {

struct BareBullet {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  BareBullet() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getSolverInfo().m_numIterations = 6;
    world.setForceUpdateAllAabbs(false);
  }
  ~BareBullet() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
  BareBullet(const BareBullet&) = delete;
  BareBullet& operator=(const BareBullet&) = delete;

  btCollisionShape* Shape(btCollisionShape* s) {
    shapes.emplace_back(s);
    return s;
  }
};

}  // namespace bench_support
