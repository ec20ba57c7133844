set_tests_properties(DiskAudio.TunesSoundAtTheirFrequenciesForOneTickEach
                     PROPERTIES RUN_SERIAL TRUE)
