// Every engine header includes this, by a path relative to itself so that no include
// path can hide it: only the engine, its backends, the program's start-up, tests and tools are
// built with RR_ENGINE_SIDE. Game code and content reach the engine through platform/.
#pragma once

#ifndef RR_ENGINE_SIDE
#error "an engine header is included outside the engine: game code and content include platform/ headers only"
#endif
