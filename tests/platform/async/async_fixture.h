// Shared fixture: a headless engine with the async facilities reset, and a host behaviour for routines.
#pragma once

#include <gtest/gtest.h>

#include "platform/async/async_runtime.h"
#include <chrono>
#include <thread>

#include "platform/async/task.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/debug.h"
#include "platform/log/log_capture.h"

class Host : public Engine::MonoBehaviour {};

class AsyncTest : public ::testing::Test {
protected:
  AsyncTest() {
    Engine::Debug::SetQuiet(true);
    Engine::AsyncRuntime::Reset();
  }
  ~AsyncTest() override { Engine::AsyncRuntime::Reset(); }

  Host* MakeHost(const char* name = "Host") { return Engine::GameObject::Create(name, nullptr)->AddComponent<Host>(); }
  // Frames of 0.25 s: exact in binary, so timed waits land on known frames.
  void Step(int frames = 1) { driver.Step(frames, 0.25); }

  // Pumps frames until the task completes: worker threads need real time, but nothing sleeps on a timer.
  template <class T>
  bool PumpUntilDone(const Engine::Task<T>& task) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
      Step();
      std::this_thread::yield();
    }
    return task.IsCompleted();
  }

  Engine::HeadlessDriver driver;
  Engine::LogCapture log;
};
