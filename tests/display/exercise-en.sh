#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole exercise once in English: the program started with --lang en,
# driven by its English captions and access keys.
# Usage: exercise-en.sh PROGRAM [FOLDER]
EXERCISE_LANGUAGE=en exec sh "$(dirname "$0")/exercise.sh" "$@"
