#pragma once

class Engine;
struct Services;

/// Names the scenes, and hands every kind of behaviour what it needs.
void Wire(Engine& engine, Services& services);
