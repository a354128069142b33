#pragma once
// The size of the course.

// Lessons 1 to 38; the last lesson has no next one.
inline constexpr int kLessonCount = 38;
