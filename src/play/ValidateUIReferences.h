#pragma once

#include "course/questions/QuestionElements.h"

/// Logs an error for each container and template that the scene left unset. It changes nothing.
void ValidateUIReferences(const QuestionElements& board);
