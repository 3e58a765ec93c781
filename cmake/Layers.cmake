# The source folders and which folders each one uses, lowest first. Every include points down:
# a folder may include its own headers and those of the folders it uses, directly or through
# them. The build links each folder's library to exactly these, and CheckIncludes.cmake fails
# the tests on an include that points elsewhere. A ui/ folder holds Qt windows; platform/ the
# system's own calls (POSIX files); the others are standard C++ only.
set(QELMOR_CORE_FOLDERS model platform prototype netlist analyzer microstrip parts lumped distributed tune
    app)
set(QELMOR_USES_model "")
set(QELMOR_USES_platform model)
set(QELMOR_USES_prototype model)
set(QELMOR_USES_netlist model)
set(QELMOR_USES_analyzer model)
# The microstrip models, the realization of the distributed designs and the sweep of their copper
# (on the analyzer's chain matrices).
set(QELMOR_USES_microstrip analyzer)
# Real parts: standard values, tolerances, Monte Carlo and sensitivities, on the analyzer's sweep
# of element lists and the netlists' names of the parts.
set(QELMOR_USES_parts analyzer netlist)
# The ladders with transmission zeros stand on the approximations of src/prototype.
set(QELMOR_USES_lumped prototype netlist)
# The distributed designers share the band-designer rules and the hand-over of the lumped ones.
set(QELMOR_USES_distributed lumped)
# Tuning and optimization: the values of an element list moved by hand or by the optimizer,
# and made the design through the designers' writers.
set(QELMOR_USES_tune parts lumped)
set(QELMOR_USES_app prototype lumped distributed analyzer microstrip parts tune)

# The command-line front end stands on the run, like the design window; both write files
# through the system's file calls in platform/.
set(QELMOR_USES_batch app platform)

set(QELMOR_UI_FOLDERS model/ui prototype/ui lumped/ui netlist/ui microstrip/ui parts/ui tune/ui analyzer/ui
    distributed/ui help/ui app/ui)
set(QELMOR_USES_model/ui model)
set(QELMOR_USES_prototype/ui prototype model/ui)
set(QELMOR_USES_lumped/ui lumped model/ui)
set(QELMOR_USES_distributed/ui distributed microstrip/ui model/ui)
set(QELMOR_USES_netlist/ui netlist model/ui)
# The analyzer's exports write their files through the system's file calls.
set(QELMOR_USES_analyzer/ui analyzer microstrip parts/ui tune/ui platform model/ui)
# The realization window draws the copper and writes its layout files.
set(QELMOR_USES_microstrip/ui microstrip platform model/ui)
# The components window sets the real parts and runs their analyses.
set(QELMOR_USES_parts/ui parts platform model/ui)
# The tune window moves the values and runs the optimizer.
set(QELMOR_USES_tune/ui tune platform model/ui)
set(QELMOR_USES_help/ui model/ui)
set(QELMOR_USES_app/ui app platform prototype/ui lumped/ui distributed/ui netlist/ui analyzer/ui
    microstrip/ui help/ui)
