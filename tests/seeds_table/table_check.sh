#!/bin/bash
# The seeds' table read from three runs' logs: one to the victory ending
# over every stretch of the road, one stopped in the pyramids whose log has
# no closing summary (its day and levels are its last step's), and one
# stopped there with it; each stretch's share lost, the rows and the medians.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
diff -u "$here/expected.txt" <("$here/../../scripts/autoplay_seeds.sh" 1 3 --logs "$here")
echo "the seeds' table of the three logs is as expected"
